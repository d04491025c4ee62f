#pragma once
// The cloud-messaging SDK's wrapper and its analytics service. It makes itself on
// a scene object "FireBase" at first use; once started in the app view it checks
// the SDK's dependencies, then follows the push token and the messages, asks for
// the notification permission and takes events. Events before that are dropped.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/core/per_runtime.h"
#include "platform/sdk/cloud/cloud_sdk.h"

namespace sdk {
struct AdInfo;
}

class FireBaseManager : public engine::Component {
  public:
    using ValueMap = std::vector<std::pair<std::string, std::string>>;

    /// The one instance, made (with its object) when there is none.
    static FireBaseManager* Instance();
    static bool IsInit();
    /// The last push token received; "" at start.
    static inline engine::PerRuntime<std::string> NewToken;

    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    bool FireBaseAvailable = false;
    std::string topic = "TestTopic";

    void InitFireBase();
    void SendEvent(const std::string& key, const std::string& value);
    void SendEvent(const std::string& key, int value);
    void SendEvent(const std::string& key);
    void SendEvent(const std::string& key, const ValueMap& values);
    void Revenue_Tag(double revenue);
    void AD_Revenue_EveryTime(const sdk::AdInfo& record);
    void Revenue_EveryTime(const sdk::AdInfo& record);
    void ToggleTokenOnInit();
    bool CanSend(const std::string& key) const;
    void FirstOpenApp_msg() {}

    /// The fixed name of the ad-mediation platform in the impression events.
    static constexpr const char* kAdPlatform = "Mediation";

  protected:
    void Awake() override;
    void Start() override;
    virtual void OnMessageReceived(const sdk::RemoteMessage& message);
    virtual void OnTokenReceived(const std::string& token);
    void OnDestroy() override;

  private:
    void OnDependencies(sdk::DependencyStatus status);
    void Log(const std::string& name, const std::vector<sdk::CloudParam>& params);
    bool subscribed_ = false;
};
