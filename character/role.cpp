#include "character/role.h"

void Role::HideMainBtnsAlert() {}
