// The terminal front end is built here.
