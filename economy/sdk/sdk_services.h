#pragma once
// The framework's analytics and SDK start-up calls, answered by the SDK wrappers.
#include "framework/app/app_features.h"
#include "framework/core/analytics.h"

class WrapperAnalytics : public IAnalytics {
  public:
    bool IsPresent() const override { return true; }
    void SendEvent(const std::string& name, const std::string& value) override;
    void InitAttribution() override;
};

class WrapperSdks : public IAppSdks {
  public:
    void InitCloudMessaging() override;
    void InitAds() override;
    void ShowBanner() override;
    void OnAppFocused() override;
};
