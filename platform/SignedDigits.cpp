// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SignedDigits.h"

#include <algorithm>

namespace platform {

// Checks text by length and character without converting it to a number, so size limits bound
// digits, not value.
bool IsSignedDigits(QStringView text, int minDigits, int maxDigits)
{
    // The minus is outside the count: "-1234" passes with maxDigits 4, "--4" fails.
    if (text.startsWith(u'-'))
        text = text.mid(1);
    return text.size() >= minDigits && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

SignedDigitsValidator::SignedDigitsValidator(int maxDigits, QObject *parent)
    : QValidator(parent), m_maxDigits(maxDigits)
{
}

QValidator::State SignedDigitsValidator::validate(QString &input, int &pos) const
{
    // Never Intermediate: a lone "-" counts as finished input, so whoever reads the number must
    // handle it.
    if (IsSignedDigits(input, 0, m_maxDigits))
        return Acceptable;
    pos = static_cast<int>(input.size());
    return Invalid;
}

} // namespace platform
