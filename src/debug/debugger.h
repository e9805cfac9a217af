#pragma once
// The main scene's debugger: the component a tester's remote-configuration request goes to.
// Showing the configuration's content is an empty operation in this game (the values are in
// the log where the remote configuration reads them), kept so the console's command has its
// receiver.
#include "platform/behaviour.h"

namespace fw {

class Debugger : public engine::Behaviour {
public:
    void ShowRemoteConfigsContent() {}
};

}  // namespace fw
