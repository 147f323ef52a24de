#pragma once
// A screen component that wants to hear when GM_UI is asked to open its screen while the screen
// is already showing (no activation follows, so its OnEnable does not run again).

class IScreenReopenHandler {
 public:
  virtual ~IScreenReopenHandler() = default;
  virtual void OnScreenReopened() = 0;
};
