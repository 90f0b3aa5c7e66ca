#pragma once

// Marker interfaces of the shape model, queried with dynamic_cast (Supports<I>, TLInterfaceId::Of<I>).
// An interface never owns its object.

// A shape that keeps its own look and size: the brush, pen and arrow style appliers skip it, and so do
// the style undo steps and the end of an insertion.
class ILFixedShape {
public:
    static constexpr const char* IID = "{E01ACE80-6495-44BE-8354-5559F92F6D44}";

protected:
    virtual ~ILFixedShape() = default;
};

// A layer of a drawing: the top-level container that the draft creates (the reader asks the class for it
// before it creates the object, TLClass::isLayer).
class ILLayer {
protected:
    virtual ~ILLayer() = default;
};

// A shape that wants to hear once, after a whole text was inserted, that it was pasted.
class ILPasteHandler {
public:
    static constexpr const char* IID = "{304CC7EF-9DA4-41D5-BBC6-671E6319033F}";

    virtual void AfterPaste() = 0;

protected:
    virtual ~ILPasteHandler() = default;
};
