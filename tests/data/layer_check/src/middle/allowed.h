// Both folders of its line, and its own.
#pragma once
#include "low/base.h"
#include "middle/own.h"
#include "other/peer.h"
