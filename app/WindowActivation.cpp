// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowActivation.h"

#include <utility>

bool WindowActivation::ApplicationStateChanged(bool active)
{
    if (!active) {
        m_focus = ProgramFocus::Away;
        return false;
    }
    if (m_focus != ProgramFocus::Away)
        return false; // the first activation of the program: the window's first show
    // Qt turns the application active right before it activates the window
    // that takes the focus, in the same call: that one activation ends the
    // spell. Should the focus go to a dialog instead, the mark is dropped once
    // the events of this turn are delivered.
    m_focus = ProgramFocus::ComingBack;
    return true;
}

void WindowActivation::ComingBackDelivered()
{
    if (m_focus == ProgramFocus::ComingBack)
        m_focus = ProgramFocus::Here;
}

bool WindowActivation::TakeActivation()
{
    if (std::exchange(m_toMenu, false))
        return false; // a menu closed: the window was active all along
    if (m_focus == ProgramFocus::ComingBack) {
        m_focus = ProgramFocus::Here; // back from another program: what the user typed stays
        return false;
    }
    return m_running == 0;
}
