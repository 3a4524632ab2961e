#pragma once
// The commands of tagging and find: Alt+G tags by the current method, Alt+B
// picks the method, Alt+I finds cards.
#include "app/workspace.h"

namespace cv {

void TagByCurrentMethod(Workspace& w);
void ChooseTagMethod(Workspace& w);
void FindCommand(Workspace& w);

}  // namespace cv
