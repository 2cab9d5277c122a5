// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end the system asks for (platform::TerminationRequests): the dialogs
// open are cancelled, as by "Отмена" or Escape, one after another; then the
// main window closes as the user's close does, except that it asks nothing
// and keeps the memo's unrecorded text for the next start (NoteRecovery);
// the event loop ends, and the lock and the channel's socket go with the
// program.
class TMainForm;

void EndOnRequest(TMainForm &form);

// Only the first part, for the questions of the start, before the window is
// made: the caller ends once they return.
void CancelDialogs();
