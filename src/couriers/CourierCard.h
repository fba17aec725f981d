#pragma once
#include "archive/CardDescription.h"

// What the courier card is made of, as data: its 25 fields with their
// captions and places (the tab order, which is also the Enter chain), what
// Save requires, the typing rules and the hints.
namespace CourierCard {

const Card::Description& description();

} // namespace CourierCard
