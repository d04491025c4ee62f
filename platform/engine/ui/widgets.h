#pragma once
// The headless interface toolkit, whole: the listener list (ui_event.h), pointer
// events and their handler kinds (pointer_events.h), the widget base and canvas
// group (ui_behaviour.h), what is drawn (graphic.h: text, image, shadow), the
// controls (selectable.h with the button, toggle.h, slider.h, dropdown.h,
// input_field.h), the scroll view (scroll_rect.h), the event trigger
// (event_trigger.h), pointer delivery by object and the raycast (ui_input.h), and
// the builders used by screen templates (widget_builders.h).
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/ui/ui_behaviour.h"
#include "platform/engine/ui/ui_event.h"
#include "platform/engine/ui/ui_input.h"
#include "platform/engine/ui/widget_builders.h"
