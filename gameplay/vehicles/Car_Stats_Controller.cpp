/*
 * Finds the hub on the car's own object at Awake, for derived stats parts to read.
 */
#include "gameplay/vehicles/Car_Stats_Controller.h"

#include "gameplay/vehicles/CarReferent.h"

void Car_Stats_Controller::Awake() { carReferent = GetComponent<CarReferent>(); }
