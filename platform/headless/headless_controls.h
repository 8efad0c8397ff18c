#pragma once

// The headless child controls and their container, in one include.
#include "platform/headless/headless_buttons.h"
#include "platform/headless/headless_combo_box.h"
#include "platform/headless/headless_container.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_picture_box.h"
