#pragma once
// An amount of money in Chinese capital money words, as printed after
// "人民币(大写):" on the notes: 120.5 → 壹佰贰拾元零伍角整,
// 3.07 → 叁元零柒分, −2 → 负贰元整.
//
// The amount is rounded half away from zero to the fen by way of the
// 4-decimal money type. A negative amount that rounds to zero fen reads
// "零元整" without "负". An amount the money type cannot hold (beyond
// ±922337203685477.58) or one that is not a number gives "".

#include <QString>

namespace kestrova {

QString AmountInWords(double amount);

}  // namespace kestrova
