#pragma once
// Turns wheel deltas into whole steps of 120 (one notch of a plain wheel). High-
// resolution wheels and touchpads send a notch as many small deltas; each step is
// made once their sum reaches 120, and turning back drops what was left over.
class TWheelSteps {
public:
    // The signed number of whole steps that this delta completes.
    int Add(int delta);

private:
    int pending_ = 0;
};
