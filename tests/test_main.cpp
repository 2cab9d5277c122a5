// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs with a QApplication so that widgets can be built
// headless (QT_QPA_PLATFORM=offscreen is set by ctest).
int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // Under Wine (Windows builds are tested there) the offscreen platform lists
    // the fonts of one folder only, named by QT_QPA_FONTDIR; Wine hands no QT_
    // variable on to a Windows program, so ctest names the folder here.
    if (qEnvironmentVariableIsSet("ORVALEN_TEST_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("ORVALEN_TEST_FONTDIR"));
#endif
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
