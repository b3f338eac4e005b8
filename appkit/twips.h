// Window measures are given in twips, as the host's forms keep them.
#pragma once

namespace zemrod {

// 15 twips to the pixel at 96 DPI; Qt scales pixels on high-DPI screens.
constexpr int Twips(int twips) {
    return twips / 15;
}

} // namespace zemrod
