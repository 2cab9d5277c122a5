// Temporary: empty handlers of the dialogs until their own files are merged.
#include "app/MainForm.h"

void TMainForm::mnDatesClick() {}
void TMainForm::mnPeriodClick() {}
void TMainForm::mnSaveClick() {}
void TMainForm::mnAboutClick() {}
