// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <array>
#include <string_view>

namespace window {

// Where each control sits in the window's client area, in twips (1/1440
// inch), as the design gives it. This table is the one source of the
// window's geometry.
struct ControlPlace {
    std::string_view name;
    int left, top, width, height;
};

inline constexpr int clientWidthTwips = 4155;
inline constexpr int clientHeightTwips = 4560;

// The table keeps its columns.
// clang-format off
inline constexpr std::array<ControlPlace, 13> controlTable{{
    //  name             left   top  width height
    {"Label1",            720,  240, 1575,  255},
    {"Label2",            240,  720, 2055,  255},
    {"Label3",            240, 1200, 2055,  255},
    {"txtIncome",        2520,  240, 1335,  285},
    {"txtMortAmt",       2520,  720, 1335,  285},
    {"TxtExpenses",      2520, 1200, 1335,  285},
    {"Label4",            840, 1800, 1455,  255},
    {"lblTotalDebt",     2520, 1800, 1335,  255},
    {"Label5",            360, 2280, 1935,  255},
    {"lblRatio",         2520, 2280, 1335,  255},
    {"Command1",          480, 3120, 1200,  375},
    {"Command2",         2400, 3120, 1200,  375},
    {"Command3",         1320, 3720, 1200,  375},
}};
// clang-format on

// 15 twips make one device-independent pixel; scale enlarges the whole
// table by one factor when the font needs more room than it gives.
inline constexpr double twipsPerPixel = 15.0;

inline QRect placeInPixels(const ControlPlace &p, double scale)
{
    const auto px = [scale](int twips) { return int(twips * scale / twipsPerPixel + 0.5); };
    return QRect(px(p.left), px(p.top), px(p.width), px(p.height));
}

inline QSize clientSizeInPixels(double scale)
{
    return placeInPixels({"", 0, 0, clientWidthTwips, clientHeightTwips}, scale).size();
}

} // namespace window
