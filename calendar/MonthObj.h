#pragma once
// TMonthObj: one month as a group box with seven weekday labels and 7 x 6
// read-only day cells, weekdays down the grid (mode 0) or across (mode 1).
// The grid knows nothing of dates: it shows what its owner writes into it and
// remembers whether one of its cells was entered and which day it showed.
#include <QGroupBox>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;

// Entry k holds the day number k + 1; filled once by the main window.
extern std::array<std::uint8_t, 31> DayNumbers;

// Text colour meaning "the system window-text colour" rather than a COLORREF.
inline constexpr std::uint32_t clWindowText = 0x80000008u;
inline constexpr std::uint32_t clRed = 255u; // COLORREF 0x00BBGGRR
inline constexpr std::uint32_t clBlue = 0xFF0000u;
inline constexpr std::uint32_t clLime = 65280u;
inline constexpr std::uint32_t clAqua = 0xFFFF00u;
inline constexpr std::uint32_t clFuchsia = 0xFF00FFu;
inline constexpr std::uint32_t clMaroon = 128u;

class TMonthObj : public QGroupBox {
    Q_OBJECT
public:
    // Objects are named: the labels DayLabels_<d>, the cells Cells_<d>_<w>.
    TMonthObj(int left, int top, int width, int height, std::uint8_t mode, const QString &caption,
              QWidget *parent);
    ~TMonthObj() override;

    void SetDaysPosition(std::uint8_t mode);
    void ClearMonth(bool coloursOnly);
    QString GetDate(std::uint8_t weekday, std::uint8_t week) const;
    void SetDate(std::uint8_t weekday, std::uint8_t week, std::uint8_t dayIndex);
    void SetDateColor(std::uint8_t weekday, std::uint8_t week, std::uint32_t colour);
    // The cell's current text colour as a COLORREF, or clWindowText.
    std::uint32_t DateColor(std::uint8_t weekday, std::uint8_t week) const;
    void DaySetFocus(std::uint8_t weekday, std::uint8_t week);
    // The handler runs on a click (mouse release) on any cell, after DayClick
    // when the click also gave the cell the focus.
    void SetDaysOnClick(std::function<void()> handler);

    QLabel *DayLabel(std::uint8_t weekday) const { return DayLabels[weekday]; }
    QLineEdit *Cell(std::uint8_t weekday, std::uint8_t week) const { return Cells[weekday][week]; }

    QString MonthName;
    bool Selected = false;
    std::uint8_t Day = 0;
    std::int32_t GridYear = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DayClick(QLineEdit *cell);

    std::array<QLabel *, 7> DayLabels{};
    std::array<std::array<QLineEdit *, 6>, 7> Cells{};
    std::function<void()> m_onClick;
};

// Frees a grid and empties the reference; does nothing for a null reference.
void FreeMonthObj(TMonthObj *&grid);
