Stand-in of the slide VALVE-150 of the sample project: the host substitute shows no slide contents.
