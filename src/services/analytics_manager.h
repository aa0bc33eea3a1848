// Starts analytics with the application: when created, the service's log level goes to its most
// verbose (all messages) and tracking starts with the per-platform keys; the service uses the
// running platform's. The keys are scene settings and secrets: never logged here.
#pragma once
#include <string>

#include "platform/core/component.h"

class AnalyticsManager : public eng::Component {
public:
    std::string _iosApiKey;
    std::string _androidApiKey;

    void Awake() override;
};
