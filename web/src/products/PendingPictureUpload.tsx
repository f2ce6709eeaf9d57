// Product pictures attached offline go up once there is a network, whichever screen is open: the
// frame mounts this once inside the store context.
import { useEffect } from 'react';
import { supabase } from '../backend/supabaseClient';
import { i18n } from '../core/i18n';
import { emitToast } from '../core/toast';
import { useStoreContext } from '../stores/StoreContext';
import { startPendingImageUpload } from './productImages';
import './editorTexts';

export function PendingPictureUpload(): null {
  const activeStoreId = useStoreContext().activeStore?.id ?? null;
  useEffect(() => (activeStoreId
    ? startPendingImageUpload({ client: supabase, storeId: activeStoreId, onUploaded: (n) => emitToast(i18n.t('productNotices.picturesUploaded', { n }), 'info') })
    : undefined), [activeStoreId]);
  return null;
}
