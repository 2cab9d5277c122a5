// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole numbers as the program's number boxes take them: an optional minus in
// front, then ASCII digits only (no plus, no spaces, no separators).
#include <QStringView>
#include <QValidator>

namespace platform {

// True when `text` is an optional '-' followed by minDigits..maxDigits of
// '0'..'9' and nothing else.
bool IsSignedDigits(QStringView text, int minDigits, int maxDigits);

// Lets into a line edit only what IsSignedDigits(text, 0, maxDigits) takes,
// so that "", "-" and "-4" stand while a year is being typed.
class SignedDigitsValidator : public QValidator {
public:
    SignedDigitsValidator(int maxDigits, QObject *parent);

    State validate(QString &input, int &pos) const override;

private:
    int m_maxDigits;
};

} // namespace platform
