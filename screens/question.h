#pragma once

// The general yes/no question of the menu family: a title label, a question
// line in the kit's font and the two choices YES and NO, answered on the
// release of SHOT.

// Left picks YES and Right NO; SHOT's release answers once one is picked.
// 1 for YES, 0 for NO, -1 when the window was closed.
int RunQuestion(int titleLabel, const char* question);
