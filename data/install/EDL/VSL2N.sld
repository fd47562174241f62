Stand-in of the slide VSL2N of the sample installation: the host substitute shows no slide contents.
