#pragma once
// What the skin manager asks of the features above it: the background manager
// shows the stored background when the manager starts. Unbound, nothing happens.
class ISkinBackgrounds {
  public:
    virtual ~ISkinBackgrounds() = default;
    /// Shows the background of the current selection.
    virtual void SetBackground() {}
};
