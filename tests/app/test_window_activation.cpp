// SPDX-License-Identifier: GPL-3.0-or-later
// When the main window's activation handler runs, as a table of what Qt
// reports in turn.
#include "app/WindowActivation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ToBox and ToMenu: the window lost the activation to a dialog or a box of
// the program, or to one of its menus.
enum class Report { Inactive, Active, Delivered, Activate, BeginRun, EndRun, ToBox, ToMenu };

struct Case {
    const char *name;
    std::vector<Report> reports;
    std::string runs; // one letter per Activate: 'y' the handler runs, 'n' it does not
};

std::string Runs(const std::vector<Report> &reports)
{
    WindowActivation activation;
    std::string runs;
    bool comingBack = false;
    for (Report report : reports) {
        switch (report) {
        case Report::Inactive:
            activation.ApplicationStateChanged(false);
            break;
        case Report::Active:
            comingBack = activation.ApplicationStateChanged(true);
            break;
        case Report::Delivered:
            if (comingBack)
                activation.ComingBackDelivered();
            break;
        case Report::Activate:
            runs += activation.TakeActivation() ? 'y' : 'n';
            break;
        case Report::BeginRun:
            activation.BeginRun();
            break;
        case Report::EndRun:
            activation.EndRun();
            break;
        case Report::ToBox:
            activation.Deactivated(false);
            break;
        case Report::ToMenu:
            activation.Deactivated(true);
            break;
        }
    }
    return runs;
}

} // namespace

TEST(WindowActivation, RunsForTheProgramsOwnActivationsOnly)
{
    using R = Report;
    const Case cases[] = {
        {"first show", {R::Active, R::Activate}, "y"},
        {"a box of the program closes", {R::Activate, R::ToBox, R::Activate}, "yy"},
        // A desktop never hands the activation to a menu; the offscreen
        // platform under Wine does, and gives it back when the menu closes.
        {"a menu of the program closes",
         {R::Activate, R::ToMenu, R::Activate, R::ToBox, R::Activate},
         "yny"},
        {"back from another program",
         {R::Activate, R::Inactive, R::Active, R::Activate, R::Delivered, R::Activate},
         "yny"},
        {"back to a dialog: the mark is dropped when the turn is delivered",
         {R::Inactive, R::Active, R::Delivered, R::Activate},
         "y"},
        {"nested in the handler or in a question",
         {R::BeginRun, R::Activate, R::BeginRun, R::Activate, R::EndRun, R::Activate, R::EndRun,
          R::Activate},
         "nnny"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Runs(c.reports), c.runs) << c.name;
}

TEST(WindowActivation, AFailedClickIsKnownAgainByItsState)
{
    WindowActivation activation;
    const GridState failed{nullptr, 31, QStringLiteral("Февраль"), 2005};
    EXPECT_FALSE(activation.FailedBefore(failed));
    activation.ClickFailed(failed);
    EXPECT_TRUE(activation.FailedBefore(failed));
    // A copy that differs in the day alone, 28 against 31, must not count as the failed click.
    GridState other = failed;
    other.day = 28;
    EXPECT_FALSE(activation.FailedBefore(other));
    activation.ForgetFailure();
    EXPECT_FALSE(activation.FailedBefore(failed));
}
