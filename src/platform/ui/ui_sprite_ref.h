// A widget's sprite: the name content sets and the atlas id it resolves to. The id is looked up
// when the name changes or the resolver does, never per frame.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class UiSpriteRef {
public:
    UiSpriteRef() = default;
    explicit UiSpriteRef(std::string_view name) : mName(name) {}

    const std::string& name() const { return mName; }
    void set(std::string_view name);
    // Atlas id, -1 when none (a plain colour rectangle).
    int id() const;

private:
    std::string mName;
    mutable int mId = -1;
    mutable uint32_t mGeneration = 0;  // 0: never looked up
};

}  // namespace eng
