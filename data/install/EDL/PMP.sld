Stand-in of the slide PMP of the sample installation: the host substitute shows no slide contents.
