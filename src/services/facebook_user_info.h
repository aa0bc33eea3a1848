// One person of the social network (the signed-in player or a friend) as its JSON describes
// them: "id", "name", "first_name", "last_name", "username", "link", "email" and "picture" ->
// "data" -> "url"; missing keys stay empty. Their downloaded pictures are kept by size.
// Made with std::make_shared: picture downloads hold on to it weakly.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/event.h"
#include "platform/render/render_frame.h"
#include "platform/services/social_network.h"
#include "services/facebook_profile_image_size.h"

class FacebookUserInfo;

struct FacebookUserInfoArgs {
    FacebookUserInfo* info = nullptr;
};

// The network's address of a person's picture of one size; empty (and a log line) for an id that
// could change the address.
std::string FacebookPictureAddress(std::string_view userId, FacebookProfileImageSize size);

class FacebookUserInfo : public std::enable_shared_from_this<FacebookUserInfo> {
public:
    std::string _id;
    std::string _name;
    std::string _first_name;
    std::string _last_name;
    std::string _username;
    std::string _profile_url;
    std::string _email;
    std::string _rawJSON;
    std::string _picUrl;
    std::map<FacebookProfileImageSize, eng::TextureId> profileImages;
    eng::Event<FacebookUserInfoArgs> OnProfileImageLoaded;

    FacebookUserInfo() = default;
    explicit FacebookUserInfo(const nlohmann::json& data) { InitializeData(data); }
    FacebookUserInfo(const FacebookUserInfo&) = delete;
    FacebookUserInfo& operator=(const FacebookUserInfo&) = delete;

    // From the network's raw text, which it keeps; null (with `error`) when the text is not a
    // JSON object.
    static std::shared_ptr<FacebookUserInfo> FromRawJSON(std::string_view raw, std::string* error = nullptr);

    void InitializeData(const nlohmann::json& data);

    // `_picUrl` when there is one, otherwise the network's address for this size.
    std::string GetProfileUrl(FacebookProfileImageSize size) const;
    // 0 when that size was never loaded.
    eng::TextureId GetProfileImage(FacebookProfileImageSize size) const;
    // Downloads the picture of `size`; its handler keeps it and raises OnProfileImageLoaded.
    void LoadProfileImage(FacebookProfileImageSize size);
    // Keeps `image` as the square picture unless there already is one.
    void AddImageToProfileImages(eng::TextureId image);
    void OnLargeImageLoaded(const eng::PictureResult& result) { keepImage(FacebookProfileImageSize::large, result); }
    void OnNormalImageLoaded(const eng::PictureResult& result) { keepImage(FacebookProfileImageSize::normal, result); }
    void OnSmallImageLoaded(const eng::PictureResult& result) { keepImage(FacebookProfileImageSize::small, result); }
    void OnSquareImageLoaded(const eng::PictureResult& result) { keepImage(FacebookProfileImageSize::square, result); }

    const std::string& Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& FirstName() const { return _first_name; }
    const std::string& LastName() const { return _last_name; }
    const std::string& UserName() const { return _username; }
    const std::string& ProfileUrl() const { return _profile_url; }
    const std::string& Email() const { return _email; }
    const std::string& PictureUrl() const { return _picUrl; }
    const std::string& RawJSON() const { return _rawJSON; }

private:
    void keepImage(FacebookProfileImageSize size, const eng::PictureResult& result);
};
