// Temporary: empty handlers of the event panel, the date tools and the
// dialogs until their own files are merged.
#include "app/MainForm.h"

void TMainForm::bbtnEventClick() {}
void TMainForm::gbGroupYearClick() {}
void TMainForm::bbtnEventRecordClick() {}
void TMainForm::mnDateNumberClick() {}
void TMainForm::ldate1Click() {}
void TMainForm::ldate2Click() {}
void TMainForm::mnDatesClick() {}
void TMainForm::mnPeriodClick() {}
void TMainForm::mnSaveClick() {}
void TMainForm::mnAboutClick() {}
