/*
 * Setup attaches a CarReferent_TCCA to the object that holds this component.
 */
#include "gameplay/vehicles/TCCA_CustomCarSetup.h"

#include "engine/core/GameObject.h"
#include "gameplay/vehicles/CarReferent_TCCA.h"

void TCCA_CustomCarSetup::Setup() { gameObject()->AddComponent<CarReferent_TCCA>(); }
