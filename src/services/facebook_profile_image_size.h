// The picture sizes the social network offers; the name goes to the network as the picture type.
#pragma once
#include <string_view>

enum class FacebookProfileImageSize { large = 0, normal = 1, small = 2, square = 3 };

constexpr std::string_view profileImageSizeName(FacebookProfileImageSize size) {
    switch (size) {
        case FacebookProfileImageSize::large: return "large";
        case FacebookProfileImageSize::normal: return "normal";
        case FacebookProfileImageSize::small: return "small";
        case FacebookProfileImageSize::square: return "square";
    }
    return "square";
}
