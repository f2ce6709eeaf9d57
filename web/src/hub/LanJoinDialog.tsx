// The "lanJoin" view: a staff device joins the shop's hub. The dialog is the screen; closing it
// goes back to the home screen.
import type { ToastType } from '../core/events';
import type { FrameViewProps } from '../core/views/viewProps';
import { StaffConnectHub } from './StaffConnectHub';

export interface LanJoinDialogProps {
  isOpen: boolean;
  onClose: () => void;
  showToast: (message: string, type?: ToastType) => void;
  isMobile?: boolean;
}

export function LanJoinDialog(props: LanJoinDialogProps) {
  return <StaffConnectHub {...props} />;
}

export default function LanJoinScreen({ showToast, isMobile, setCurrentView }: FrameViewProps) {
  return (
    <div data-view="lanJoin">
      <LanJoinDialog isOpen onClose={() => setCurrentView('dashboard')} showToast={showToast} isMobile={isMobile} />
    </div>
  );
}
