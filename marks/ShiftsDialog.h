// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shift schedule dialog ("График смен..."): the kinds of shift, the
// cycle and its start day, the crews with their offsets and which one is
// mine, presets of the common patterns, the days set by hand (vacations,
// sick leave, swaps), and a preview of the next 28 days of every crew. It
// reads and writes shifts.ini in the data folder.
#include "calendar/ShiftPattern.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace platform {
class DatePicker;
}

class TShiftsForm : public QDialog {
    Q_OBJECT
public:
    // `schedule` is what shifts.ini holds (or the defaults), `today` the first
    // day of the preview, `fileName` where Save writes.
    TShiftsForm(const ShiftSchedule &schedule, const QDate &today, const QString &fileName,
                QWidget *parent = nullptr);

    // The schedule as the controls show it now, as Save would write it.
    ShiftSchedule Schedule() const;
    // Whether Save wrote a schedule different from the one the dialog opened with.
    bool Changed() const { return FChanged; }

    // Columns of gridKinds.
    enum KindColumn { kcShort, kcName, kcHours, kcNextDay, kcAbsence, kcColour, kcCount };
    // Columns of gridOverrides.
    enum OverrideColumn { ocCrew, ocFrom, ocTo, ocKind, ocCount };
    static constexpr int kPreviewDays = 28;

    // --- controls (objectName = member name) ---
    QTabWidget *pcShifts = nullptr;
    QWidget *tsSchedule = nullptr;
    QWidget *tsKinds = nullptr;
    QWidget *tsOverrides = nullptr;

    QLabel *lPreset = nullptr;
    QComboBox *cbPreset = nullptr;
    QPushButton *btnApplyPreset = nullptr;
    QLabel *lCycle = nullptr;
    QLineEdit *edCycle = nullptr;
    QLabel *lCycleInfo = nullptr;
    QLabel *lCycleKind = nullptr;
    QComboBox *cbCycleKind = nullptr;
    QPushButton *btnAddToCycle = nullptr;
    QPushButton *btnClearCycle = nullptr;
    QLabel *lStart = nullptr;
    platform::DatePicker *dtpStart = nullptr;
    QGroupBox *gbCrews = nullptr;
    QLabel *lCrewCount = nullptr;
    QComboBox *cbCrewCount = nullptr;
    QLabel *lCrewNameHead = nullptr;
    QLabel *lCrewOffsetHead = nullptr;
    QLabel *lMyCrewHead = nullptr;
    std::array<QLineEdit *, kMaxCrews> edCrewName{};  // edCrewName1 .. edCrewName8
    std::array<QSpinBox *, kMaxCrews> seCrewOffset{}; // seCrewOffset1 ..
    std::array<QRadioButton *, kMaxCrews> rbMyCrew{}; // rbMyCrew1 ..
    QGroupBox *gbPreview = nullptr;
    QTableWidget *gridPreview = nullptr;

    QTableWidget *gridKinds = nullptr;
    QPushButton *btnAddKind = nullptr;
    QPushButton *btnDeleteKind = nullptr;
    QPushButton *btnKindColour = nullptr;
    QPushButton *btnDefaultKinds = nullptr;
    QLabel *lKindsHint = nullptr;

    QTableWidget *gridOverrides = nullptr;
    QLabel *lOverrideCrew = nullptr;
    QComboBox *cbOverrideCrew = nullptr;
    QLabel *lOverrideFrom = nullptr;
    platform::DatePicker *dtpOverrideFrom = nullptr;
    QLabel *lOverrideTo = nullptr;
    platform::DatePicker *dtpOverrideTo = nullptr;
    QLabel *lOverrideKind = nullptr;
    QComboBox *cbOverrideKind = nullptr;
    QPushButton *btnSetOverride = nullptr;
    QPushButton *btnClearOverride = nullptr;
    QPushButton *btnDeleteOverride = nullptr;
    QLabel *lOverridesHint = nullptr;

    QPushButton *bbtnSave = nullptr;
    QPushButton *bbtnCancel = nullptr;

    // --- handlers ---
    void btnApplyPresetClick();
    void edCycleChange();
    void btnAddToCycleClick();
    void btnClearCycleClick();
    void dtpStartChange();
    void cbCrewCountChange();
    void CrewChange();
    void gridKindsChange(int row, int column);
    void btnAddKindClick();
    void btnDeleteKindClick();
    void btnKindColourClick();
    void btnDefaultKindsClick();
    void btnSetOverrideClick();
    void btnClearOverrideClick();
    void btnDeleteOverrideClick();
    void bbtnSaveClick();

private:
    void BuildScheduleTab();
    void BuildKindsTab();
    void BuildOverridesTab();
    // Puts FSchedule into every control.
    void ShowSchedule();
    void ShowCycle();
    void ShowCrews();
    void ShowKinds();
    void ShowKindLists();
    void ShowOverrides();
    void ShowPreview();
    // Whether the typed cycle reads; sets FSchedule.Cycle and lCycleInfo.
    bool ReadCycle(QString *error = nullptr);
    void SetOverrideDays(int kind);

    ShiftSchedule FSchedule;
    ShiftSchedule FOriginal;
    QDate FToday;
    QString FFileName;
    bool FChanged = false;
    bool FShowing = false; // controls are being filled from FSchedule: their signals run nothing
};

// Reads shifts.ini in `dataDir` and shows the dialog modally; `today` starts
// the preview and is the start day of a new schedule. A file that cannot be
// read or is damaged is reported in a message box, left as it is, and the
// dialog does not open. Returns whether the dialog wrote a changed schedule.
bool ShowShifts(const QString &dataDir, const QDate &today, QWidget *parent = nullptr);
