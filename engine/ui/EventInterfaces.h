/*
 * Declares one small interface per interface event, so that a component opts into exactly the
 * events it handles. Event data arrives by mutable reference, so what a handler changes is seen by
 * the handlers after it and by the sender. The virtual destructors allow deletion through an
 * interface pointer.
 */
#pragma once

#include "engine/ui/EventData.h"

namespace zorbin {

// What a component can receive from the event system. A component implements the ones it
// needs next to Component; every active, enabled component of the target object that
// implements an interface gets the event.
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
// Also sent without a click following, when a drag takes over the press or the pointer is
// cancelled.
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
// Sent at press time, before any movement, which is the moment to clear useDragThreshold.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
// Sent only in frames where the pointer moved.
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
// Sent only if the drag really began, and after the up and click events.
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData&) = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData&) = 0; };
struct IMoveHandler { virtual ~IMoveHandler() = default; virtual void OnMove(AxisEventData&) = 0; };
struct ISubmitHandler { virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData&) = 0; };
struct ICancelHandler { virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData&) = 0; };

}  // namespace zorbin
