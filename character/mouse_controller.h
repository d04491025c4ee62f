#pragma once
// Touch reactions of the character. (Thin for now: the one-frame lock only.)

class MouseController {
  public:
    /// Set when a screen over the character closes, so the closing tap never reaches her.
    static inline bool Locking = false;
};
