#pragma once

// The heap of the start-up. Building the main window and its first paint take some megabytes, in small
// pieces and in a few large buffers (the windows' backing stores, the drawing's paint buffer). Each first
// touch of a 4 KB page costs a trap into the system, which is dear on virtual machines; thousands of them
// add up to a good part of the start. So the heap is grown once at the start and marked for the system's
// huge pages, and the large buffers come from it rather than from mappings of their own, until the main
// window has been painted. Nothing of it is visible; where the system has no huge pages, the heap is only
// grown ahead.

// Called first thing in main(), before the application object exists.
void PrepareStartHeap();

// Gives large blocks their own mappings again and lets the heap shrink as usual; does nothing when the
// start heap was not prepared.
void EndStartHeap();
