// Whether the SMS and e-mail share buttons are on, re-read when the settings change anywhere.
import { useEffect, useState } from 'react';
import { safeLocalStorage } from '../core/env/browserEnv';

const read = () => ({
  sms: safeLocalStorage()?.getItem('sms_sharing_enabled') === 'true',
  email: safeLocalStorage()?.getItem('email_sharing_enabled') === 'true',
});

export function useShareChannels(): { sms: boolean; email: boolean } {
  const [flags, setFlags] = useState(read);
  useEffect(() => {
    const update = () => setFlags(read());
    window.addEventListener('invoice-share-channels-changed', update);
    window.addEventListener('storage', update);
    return () => {
      window.removeEventListener('invoice-share-channels-changed', update);
      window.removeEventListener('storage', update);
    };
  }, []);
  return flags;
}

export const canWebShare = () => typeof navigator !== 'undefined' && typeof navigator.share === 'function';
