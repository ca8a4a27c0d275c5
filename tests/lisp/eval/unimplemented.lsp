;; Built-ins this system does not provide raise a fixed error.
> (cls)
error: function not implemented
> (rgb-color 1 2 3)
error: function not implemented
