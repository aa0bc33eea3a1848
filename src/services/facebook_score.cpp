/*
 * Derives the picture address from UserId and looks pictures up in profileImages, giving 0 for a
 * size not held.
 */
#include "services/facebook_score.h"

#include "services/facebook_user_info.h"

std::string FacebookScore::GetProfileUrl(FacebookProfileImageSize size) const { return FacebookPictureAddress(UserId, size); }

eng::TextureId FacebookScore::GetProfileImage(FacebookProfileImageSize size) const {
    const auto it = profileImages.find(size);
    return it == profileImages.end() ? 0 : it->second;
}
