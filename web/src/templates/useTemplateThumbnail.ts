// A gallery tile's picture: the cached one when it was drawn from the same colours, else drawn now.
import { useEffect, useState } from 'react';
import { loadTemplateThumbnail } from './thumbnails';

export function useTemplateThumbnail(id: string, hash: string, draw: () => string | null | Promise<string | null>): string | null {
  const [shown, setShown] = useState<{ hash: string; url: string | null } | null>(null);
  useEffect(() => {
    let live = true;
    void loadTemplateThumbnail(id, hash, draw).then((url) => {
      if (live) setShown({ hash, url });
    });
    return () => { live = false; };
    // draw follows from id and hash
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [id, hash]);
  return shown?.hash === hash ? shown.url : null;
}
