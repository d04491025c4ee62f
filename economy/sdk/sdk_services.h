#pragma once
// The framework's analytics and SDK start-up calls, answered by the SDK wrappers.
#include "framework/app/app_features.h"
#include "framework/core/analytics.h"

class WrapperAnalytics : public IAnalytics {
  public:
    /// The analytics manager exists.
    bool IsPresent() const override;
    /// `name` is an event's member name (an unknown one is logged and dropped); an
    /// empty value sends the event without one.
    void SendEvent(const std::string& name, const std::string& value) override;
    void InitAttribution() override;
};

class WrapperSdks : public IAppSdks {
  public:
    void InitCloudMessaging() override;
    void InitAds() override;
    void ShowBanner() override;
    void DestroyBanner() override;
    void OnAppFocused() override;
};
