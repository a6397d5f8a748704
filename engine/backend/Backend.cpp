// The SDL2 back end's parts are in the files beside this one.
