// A folder the list does not name.
#pragma once
