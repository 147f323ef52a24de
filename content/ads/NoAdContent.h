#pragma once
// The "no ad available" toast the ad facade shows when a requested ad has not loaded, registered
// under the facade's template name (Brix::AdBridge::kNoAdTemplate): a short text on a dark strip
// that rises and fades out (NoAdPopUp), with a canvas group for the fade. It never catches a
// touch.

namespace content {

inline constexpr const char* kNoAdText = "No ad available right now, please try again later";

}  // namespace content
