/*
 * Turns a person's JSON into a FacebookUserInfo and fetches their pictures. InitializeData fills
 * the fields, GetProfileUrl picks the address from them, and LoadProfileImage downloads from it
 * and passes the answer by size to keepImage, which stores the texture and raises
 * OnProfileImageLoaded. FacebookScore shares the address builder, needing only a user id.
 */
#include "services/facebook_user_info.h"

#include "platform/core/log.h"
#include "platform/services/json_text.h"
#include "platform/services/service_settings.h"

std::string FacebookPictureAddress(std::string_view userId, FacebookProfileImageSize size) {
    if (!eng::isSafeSocialId(userId)) {
        eng::Log::warning(eng::logText("FacebookProfile: no picture address for the id '", eng::printable(userId), "'"));
        return {};
    }
    return eng::ServiceSettings::get().socialPictureAddress + std::string(userId) + "/picture?type=" +
           std::string(profileImageSizeName(size));
}

std::shared_ptr<FacebookUserInfo> FacebookUserInfo::FromRawJSON(std::string_view raw, std::string* error) {
    nlohmann::json j;
    std::string why;
    if (!eng::parseJsonText(raw, j, why) || !j.is_object()) {
        // The fixed text covers input that is valid JSON of another kind, such as an array, for
        // which the parser has no error to give.
        if (error) *error = why.empty() ? "not a JSON object" : why;
        return nullptr;
    }
    auto info = std::make_shared<FacebookUserInfo>(j);
    info->_rawJSON.assign(raw);
    return info;
}

void FacebookUserInfo::InitializeData(const nlohmann::json& data) {
    _id = eng::jsonString(data, "id");
    _name = eng::jsonString(data, "name");
    _first_name = eng::jsonString(data, "first_name");
    _last_name = eng::jsonString(data, "last_name");
    _username = eng::jsonString(data, "username");
    _profile_url = eng::jsonString(data, "link");
    _email = eng::jsonString(data, "email");
    // The nested reads below may not run, so a second call with data lacking a picture would
    // otherwise keep the old address.
    _picUrl.clear();
    if (const nlohmann::json* picture = eng::jsonObject(data, "picture"))
        if (const nlohmann::json* inner = eng::jsonObject(*picture, "data")) _picUrl = eng::jsonString(*inner, "url");
}

std::string FacebookUserInfo::GetProfileUrl(FacebookProfileImageSize size) const {
    // With `_picUrl` set, large and square give the same address; `size` counts only in the
    // fallback.
    return !_picUrl.empty() ? _picUrl : FacebookPictureAddress(_id, size);
}

eng::TextureId FacebookUserInfo::GetProfileImage(FacebookProfileImageSize size) const {
    const auto it = profileImages.find(size);
    return it == profileImages.end() ? 0 : it->second;
}

void FacebookUserInfo::LoadProfileImage(FacebookProfileImageSize size) {
    std::weak_ptr<FacebookUserInfo> self = weak_from_this();
    // An object no shared_ptr owns yields an expired pointer, and the download's answer could then
    // never find its way back.
    if (self.expired()) {
        eng::Log::warning("FacebookUserInfo: pictures load only for shared user infos");
        return;
    }
    eng::SocialNetwork::get().downloadPicture(GetProfileUrl(size), [self, size](const eng::PictureResult& result) {
        const std::shared_ptr<FacebookUserInfo> info = self.lock();
        if (!info) return;
        switch (size) {
            case FacebookProfileImageSize::large: info->OnLargeImageLoaded(result); break;
            case FacebookProfileImageSize::normal: info->OnNormalImageLoaded(result); break;
            case FacebookProfileImageSize::small: info->OnSmallImageLoaded(result); break;
            case FacebookProfileImageSize::square: info->OnSquareImageLoaded(result); break;
        }
    });
}

void FacebookUserInfo::AddImageToProfileImages(eng::TextureId image) {
    // try_emplace leaves an existing square picture in place, whereas keepImage overwrites.
    if (image != 0) profileImages.try_emplace(FacebookProfileImageSize::square, image);
}

void FacebookUserInfo::keepImage(FacebookProfileImageSize size, const eng::PictureResult& result) {
    if (result.texture == 0) {
        eng::Log::warning(eng::logText("FacebookUserInfo: the ", profileImageSizeName(size), " picture of '", eng::printable(_id),
                                       "' did not load: ", result.error));
        return;
    }
    // Stored before the event, so a listener can already read it with GetProfileImage; a failed
    // download keeps the earlier picture and raises nothing.
    profileImages[size] = result.texture;
    OnProfileImageLoaded.raise(nullptr, FacebookUserInfoArgs{this});
}
