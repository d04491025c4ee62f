#pragma once
// Cloud-messaging wrapper, created lazily. (Thin for now.)

class FireBaseManager {
  public:
    static FireBaseManager& Instance();
    void InitFireBase();
    bool initialised() const { return initialised_; }

  private:
    bool initialised_ = false;
};
