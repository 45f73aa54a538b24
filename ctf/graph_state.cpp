/*
 * Defines the single GraphState record that the header declares extern; it starts from its
 * members' default values.
 */
#include "ctf/graph_state.h"

GraphStateRecord GraphState;
