#pragma once
// Makes the live-operations components known by name: the view components the layouts of the
// panels and rewarded buttons name, and the decision classes of the tests this area owns (the
// scene composition registers the decisions of other areas).
namespace fw {

void RegisterLiveopsComponents();

}  // namespace fw
