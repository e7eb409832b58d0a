#pragma once
// Every result hub of the service calls.
#include "halvorn/network/events/app_config_events.h"
#include "halvorn/network/events/app_state_events.h"
#include "halvorn/network/events/metric_events.h"
#include "halvorn/network/events/ranking_events.h"
#include "halvorn/network/events/server_status_events.h"
#include "halvorn/network/events/token_events.h"
