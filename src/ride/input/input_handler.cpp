/*
 * Polls the arrow keys each frame and turns them into two independent gestures, left/right on X
 * and up/down on Z. Each axis has a started flag that picks its half of the work: one half waits
 * for a press and raises the start event, the other sends value events until a release raises the
 * finish. The second half tests the flag afresh, so a press sends its start and its first value in
 * the same frame.
 */
#include "ride/input/input_handler.h"

#include "platform/input.h"
#include "platform/time.h"

namespace fw {

using engine::Input;
using engine::KeyCode;

void InputHandler::Update() {
    // The value is fixed at the key press and held unchanged until the release.
    if (!isHandleXStarted) {
        if (Input::GetKeyDown(KeyCode::LeftArrow)) {
            handleX = engine::Time::deltaTime() * -30.0f;
            isHandleXStarted = true;
        }
        if (Input::GetKeyDown(KeyCode::RightArrow)) {
            handleX = engine::Time::deltaTime() * 30.0f;
            isHandleXStarted = true;
        }
        if (isHandleXStarted) handleXStart.Invoke(this);
    }
    if (isHandleXStarted) {
        if (Input::GetKeyUp(KeyCode::LeftArrow) || Input::GetKeyUp(KeyCode::RightArrow)) {
            handleX = 0.0f;
            isHandleXStarted = false;
            handleXFinish.Invoke(this);
        } else {
            handleXEvent.Invoke(this, IputHandlerArgs(handleX));
        }
    }

    if (!isHandleZStarted) {
        if (Input::GetKeyDown(KeyCode::DownArrow)) {
            handleZ = -1.0f;
            isHandleZStarted = true;
        }
        if (Input::GetKeyDown(KeyCode::UpArrow)) {
            handleZ = 1.0f;
            isHandleZStarted = true;
        }
        if (isHandleZStarted) handleZStart.Invoke(this);
    }
    if (isHandleZStarted) {
        if (Input::GetKeyUp(KeyCode::DownArrow) || Input::GetKeyUp(KeyCode::UpArrow)) {
            handleZ = 0.0f;
            isHandleZStarted = false;
            handleZFinish.Invoke(this);
        } else {
            handleZEvent.Invoke(this, IputHandlerArgs(handleZ));
        }
    }
}

// GetKeyDown reports only the frame of the press, so a key still held after this sends nothing
// until it is pressed again.
void InputHandler::CancelGestures() {
    isHandleXStarted = false;
    isHandleZStarted = false;
    handleX = 0.0f;
    handleZ = 0.0f;
}

}  // namespace fw
