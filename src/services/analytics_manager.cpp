/*
 * Sets the log level first, so that tracking already starts at that level.
 */
#include "services/analytics_manager.h"

#include "platform/services/analytics.h"

void AnalyticsManager::Awake() {
    eng::Analytics& analytics = eng::Analytics::get();
    analytics.setLogLevel(eng::AnalyticsLogLevel::Verbose);
    analytics.startTracking(_iosApiKey, _androidApiKey);
}
