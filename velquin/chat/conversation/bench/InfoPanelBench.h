#pragma once
// The info side panel's figures.
//
// infopanel: a group's panel (20 members, 30 file rows, 30 thumbnails, 100
// starred messages, the notification row and 8 option rows) from the info
// button's click to its first paint, against the same rows as bare list
// rows and the 30 pictures decoded, in the same run.
//
// memberrows: 2,000 member rows added to a list, laid out and painted,
// against 2,000 bare list rows, in the same run.

namespace convbench {

void RunInfoPanelFigures();
void RunMemberRowFigures();

}  // namespace convbench
