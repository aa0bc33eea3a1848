// The roster's purchase confirmation: "Buy" opens it with PlayerCost set to the shown cat's price.
// "YES" buys through the roster, which pays only when the spendable balance covers the price, so
// a confirmed purchase never takes the balance below zero; "NO" and the back key close it.
#pragma once
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/static_reset.h"

namespace eng {
class GameObject;
}

class Playerselection;

class buyPopUP : public eng::Component {
public:
    // Scene objects: the roster, this panel, and the roster's select and buy buttons.
    eng::GameObject* PlayerSelectionMenuParent = nullptr;
    eng::GameObject* buyPopUpMenuParent = nullptr;
    eng::GameObject* SelectBtn = nullptr;
    eng::GameObject* BuyBtn = nullptr;
    // The price of the cat being confirmed (process-wide; "Buy" sets it).
    static inline int PlayerCost = 0;
    // The roster that pays (scene setting).
    Playerselection* roster = nullptr;

    // "YES" and "NO"; other names are ignored.
    void OnButtonClick(std::string_view buttonName);

    void Update() override;

    static void resetStatics() { PlayerCost = 0; }
};

ENG_RESET_STATICS(&buyPopUP::resetStatics);
