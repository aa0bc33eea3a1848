// One score of the social network's score feature: whose, in which app, how much; the player's
// picture can be loaded beside it.
#pragma once
#include <map>
#include <string>

#include "platform/core/event.h"
#include "platform/render/render_frame.h"
#include "services/facebook_profile_image_size.h"

class FacebookScore;

struct FacebookScoreArgs {
    FacebookScore* score = nullptr;
};

class FacebookScore {
public:
    std::string UserId;
    std::string UserName;
    std::string AppId;
    std::string AppName;
    int value = 0;
    std::map<FacebookProfileImageSize, eng::TextureId> profileImages;
    eng::Event<FacebookScoreArgs> OnProfileImageLoaded;

    FacebookScore() = default;
    FacebookScore(const FacebookScore&) = delete;
    FacebookScore& operator=(const FacebookScore&) = delete;

    // The network's address of the player's picture of `size`.
    std::string GetProfileUrl(FacebookProfileImageSize size) const;
    eng::TextureId GetProfileImage(FacebookProfileImageSize size) const;
};
