#pragma once

namespace engine {

class DrawList;
class FrameProfile;

// The F3 overlay of a window: where the last second's frames spent their time, stage by
// stage, in the top-left corner above everything else.
void AppendProfileOverlay(const FrameProfile& profile, DrawList& out);

}  // namespace engine
