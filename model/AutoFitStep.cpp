/*
 * Copies the step, with its entries array and conditions, onto the heap.
 */
#include "AutoFitStep.h"

AutoFitStep* AutoFitStep::clone() const
{
    return new AutoFitStep(*this);
}
